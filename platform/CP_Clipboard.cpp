/*
 * Copies bytes between CP_HandleBlock objects and the system clipboard by way of global memory.
 * SetData finishes its copy before it opens the clipboard, so a failed allocation leaves the old
 * contents in place. Get returns the object constructed last, until that one is destroyed.
 */
#include "platform/CP_Clipboard.h"

#include <cstring>

#include "os/Clipboard.h"
#include "platform/CP_BaseException.h"

namespace {
CP_Clipboard* g_clipboard = nullptr;
}

CP_Clipboard::CP_Clipboard() {
    g_clipboard = this;
}

CP_Clipboard::~CP_Clipboard() {
    // A newer object may have taken the slot; destroying an older one must not clear it.
    if (g_clipboard == this) g_clipboard = nullptr;
}

CP_Clipboard* CP_Clipboard::Get() {
    return g_clipboard;
}

void CP_Clipboard::SetData(CP_HandleBlock* block, uint32_t format) {
    if (!block) return;
    uint32_t size = block->GetSize();
    os::HGLOBAL copy = os::GlobalAlloc(os::GMEM_MOVEABLE | os::GMEM_DDESHARE | os::GMEM_ZEROINIT, size);
    ThrowIfNull(copy, "CP_Clipboard", 186);
    void* target = os::GlobalLock(copy);
    if (!target) {
        // ThrowIfNull throws on the next line, so the copy has to be freed before it.
        os::GlobalFree(copy);
        ThrowIfNull(target, "CP_Clipboard", 189);
    }
    if (size) std::memcpy(target, block->GetPointer(), size);
    os::GlobalUnlock(copy);
    block->Unlock();
    if (!os::OpenClipboard(nullptr)) {
        // Somebody holds the clipboard open: the copy would be lost, so it is not leaked either.
        os::GlobalFree(copy);
        return;
    }
    os::EmptyClipboard();
    // Once SetClipboardData succeeds the system owns the memory; it is ours to free only when the
    // call fails.
    if (!os::SetClipboardData(format, copy)) os::GlobalFree(copy);
    os::CloseClipboard();
}

// Null means that the format is absent, the clipboard could not be opened or it gave no data.
CP_HandleBlock* CP_Clipboard::GetData(uint32_t format) {
    if (!os::IsClipboardFormatAvailable(format)) return nullptr;
    if (!os::OpenClipboard(nullptr)) return nullptr;
    CP_HandleBlock* result = nullptr;
    // The handle still belongs to the clipboard, so its bytes are copied and it is not freed here.
    os::HANDLE data = os::GetClipboardData(format);
    if (data) {
        size_t size = os::GlobalSize(data);
        try {
            result = new CP_HandleBlock(static_cast<uint32_t>(size));
            const void* source = os::GlobalLock(data);
            if (size && source) std::memcpy(result->GetPointer(), source, size);
            os::GlobalUnlock(data);
            result->Unlock();
        } catch (...) {
            if (result) result->Release();
            // Left open, the clipboard would stay blocked for other programs after the exception
            // has gone up.
            os::CloseClipboard();
            throw;
        }
    }
    os::CloseClipboard();
    return result;
}

bool CP_Clipboard::IsFormatAvailable(uint32_t format) {
    return os::IsClipboardFormatAvailable(format) != 0;
}
