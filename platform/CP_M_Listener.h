// A listener mix-in: owns a list that nothing in the platform layer fills.
#pragma once

#include <list>

class CP_M_Listener {
public:
    CP_M_Listener() : list_(new std::list<void*>()) {}
    CP_M_Listener(const CP_M_Listener&) = delete;
    CP_M_Listener& operator=(const CP_M_Listener&) = delete;
    virtual ~CP_M_Listener() { delete list_; }

    std::list<void*>* GetList() { return list_; }

private:
    std::list<void*>* list_;
};
