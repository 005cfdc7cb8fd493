/*
 * Carries an error from the throwing line to its handler and turns it into text there. An
 * exception is built either from a message, with code 0, or from a code, with an empty message.
 * ThrowIfNull and ThrowIfOSErr raise the derived types; Report formats the error, shows it and
 * then runs the menu hook if one is set.
 */
#include "platform/CP_BaseException.h"

#include <exception>
#include <string>

#include <cstdio>
#include <cstring>

#include "os/Debug.h"
#include "os/MessageBox.h"

namespace {
CP_BaseException::MenuUpdateHook g_menuUpdateHook = nullptr;
}

// The file name is kept as a pointer, not copied, so it must outlive the exception, as a string
// literal does.
CP_BaseException::CP_BaseException(const char* message, const char* sourceFile, uint32_t line)
    : sourceFile_(sourceFile ? sourceFile : ""), line_(line), errorCode_(0) {
    size_t n = message ? std::strlen(message) : 0;
    // A 300-character message is cut to 254, and its terminator goes to index 254 of the 256-byte
    // buffer.
    if (n > kMaxMessage) n = kMaxMessage;
    if (n) std::memcpy(message_, message, n);
    message_[n] = 0;
}

CP_BaseException::CP_BaseException(int32_t errorCode, const char* sourceFile, uint32_t line)
    : sourceFile_(sourceFile ? sourceFile : ""), line_(line), errorCode_(errorCode) {
    message_[0] = 0;
}

void CP_BaseException::SetMenuUpdateHook(MenuUpdateHook hook) {
    g_menuUpdateHook = hook;
}

void CP_BaseException::FormatReport(char* debugLine, int debugSize, char* boxText, int boxSize) const {
    char number[16];
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(line_));
    const char* message = GetMessageText();
    // snprintf cuts each text to the size given and still terminates it, so a long path only
    // shortens the report.
    std::snprintf(debugLine, debugSize, "%s(%s) : %s", sourceFile_, number, message);
    std::snprintf(boxText, boxSize, "Exception thrown\rFile: %s\rLine:%s\rException: %s", sourceFile_, number,
                  message);
}

void CP_BaseException::Report() const {
    char debugLine[600];
    char boxText[700];
    FormatReport(debugLine, sizeof(debugLine), boxText, sizeof(boxText));
    os::OutputDebugStringA(debugLine);
    int answer = os::MessageBoxA(nullptr, boxText, "CP_Exception", os::MB_OKCANCEL | os::MB_ICONSTOP);
    // Cancel asks for the debugger; without one attached it means the same as OK.
    if (answer == os::IDCANCEL) os::DebugBreak();
    if (g_menuUpdateHook) g_menuUpdateHook();
}

void ThrowIfNull(const void* pointer, const char* sourceFile, uint32_t line) {
    if (!pointer) throw CP_MemoryException(sourceFile, line);
}

void ThrowIfOSErr(int32_t code, const char* sourceFile, uint32_t line) {
    if (code != 0) throw CP_PlfrmErrorException(code, sourceFile, line);
}

std::string CP_DescribeCurrentException() {
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type.
        // Outside a catch block there is none, and the bare throw would end the process through
        // std::terminate.
        throw;
    } catch (const CP_BaseException& e) {
        std::string reason =
            e.GetMessageText()[0] ? e.GetMessageText() : "error " + std::to_string(e.GetErrorCode());
        if (e.GetSourceFile())
            reason += std::string(" (") + e.GetSourceFile() + ":" + std::to_string(e.GetLine()) + ")";
        return reason;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}
