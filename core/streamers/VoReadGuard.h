// One kind of refusal for every damaged file: a reader's body that fails with a standard exception (no
// memory for a declared size, a length beyond the library's) fails as CP_RuntimeException, the
// exception every caller of a reader catches, instead of ending the program.
#pragma once

#include <exception>
#include <new>
#include <string>

#include "platform/CP_BaseException.h"

template <class Body>
void VoReadRefusingDamage(Body&& body, const char* what) {
    try {
        body();
    } catch (const CP_BaseException&) {
        throw;
    } catch (const std::exception& e) {
        throw CP_RuntimeException((std::string(what) + ": " + e.what()).c_str(), __FILE__, __LINE__);
    }
}
