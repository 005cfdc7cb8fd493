/*
 * Keeps a process-wide list of idlers and gives the listed ones a turn per call. StartIdling
 * creates the list on demand and the destructor frees it once empty.
 */
#include "platform/CP_M_Idler.h"

#include <algorithm>
#include <vector>

namespace {
std::list<CP_M_Idler*>* g_idlers = nullptr;

bool Listed(CP_M_Idler* idler) {
    return g_idlers && std::find(g_idlers->begin(), g_idlers->end(), idler) != g_idlers->end();
}
}  // namespace

CP_M_Idler::~CP_M_Idler() {
    if (g_idlers) {
        g_idlers->remove(this);
        if (g_idlers->empty()) {
            delete g_idlers;
            g_idlers = nullptr;
        }
    }
}

void CP_M_Idler::StartIdling() {
    if (!g_idlers) g_idlers = new std::list<CP_M_Idler*>();
    if (!Listed(this)) g_idlers->push_back(this);
    idling_ = true;
    IdlingStarted();
}

void CP_M_Idler::StopIdling() {
    // The flag drops before the hook runs, so an idler still listed during IdlingStopped gets no
    // time.
    idling_ = false;
    IdlingStopped();
    if (g_idlers) g_idlers->remove(this);
}

void CP_M_Idler::GiveIdleTime(const CP_Event& event) {
    if (!g_idlers) return;
    std::vector<CP_M_Idler*> snapshot(g_idlers->begin(), g_idlers->end());
    // Listed compares addresses only and comes first, so a pointer to a destroyed idler is not
    // dereferenced.
    for (CP_M_Idler* idler : snapshot)
        if (Listed(idler) && idler->idling_) idler->SpendTime(event);
}

const std::list<CP_M_Idler*>* CP_M_Idler::GetIdlers() {
    return g_idlers;
}
