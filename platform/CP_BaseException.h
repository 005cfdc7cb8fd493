// Exceptions of the platform layer: a short message, the throwing source file and line, and the
// platform or operating-system error code.
#pragma once

#include <cstdint>
#include <string>

class CP_BaseException {
public:
    static constexpr int kMaxMessage = 254;

    CP_BaseException(const char* message, const char* sourceFile, uint32_t line);
    CP_BaseException(int32_t errorCode, const char* sourceFile, uint32_t line);
    static CP_BaseException ConstructFromError(int32_t errorCode, const char* sourceFile, uint32_t line) {
        return CP_BaseException(errorCode, sourceFile, line);
    }
    virtual ~CP_BaseException() = default;

    virtual const char* GetMessageText() const { return message_; }
    virtual int32_t GetErrorCode() const { return errorCode_; }
    // Shows the exception: a debug line and a box; the menus are refreshed afterwards.
    virtual void Report() const;

    const char* GetSourceFile() const { return sourceFile_; }
    uint32_t GetLine() const { return line_; }

    // The debug line and the box text that Report shows.
    void FormatReport(char* debugLine, int debugSize, char* boxText, int boxSize) const;

    // Report's menu refresh goes through this hook; it does nothing until a menu bar exists.
    using MenuUpdateHook = void (*)();
    static void SetMenuUpdateHook(MenuUpdateHook hook);

private:
    char message_[256];
    const char* sourceFile_;
    uint32_t line_;
    int32_t errorCode_;
};

// Inside a catch block: the reason of the exception being handled, for a debug line (the message, the
// throwing file and line of our own exceptions; what() of the standard ones).
std::string CP_DescribeCurrentException();

class CP_RuntimeException : public CP_BaseException {
public:
    using CP_BaseException::CP_BaseException;
};

class CP_MemoryException : public CP_RuntimeException {
public:
    CP_MemoryException(const char* sourceFile, uint32_t line)
        : CP_RuntimeException("NULL Pointer", sourceFile, line) {}
};

class CP_PlfrmErrorException : public CP_RuntimeException {
public:
    CP_PlfrmErrorException(int32_t errorCode, const char* sourceFile, uint32_t line)
        : CP_RuntimeException(errorCode, sourceFile, line) {}
};

// Throws CP_MemoryException ("NULL Pointer") when the pointer is null.
void ThrowIfNull(const void* pointer, const char* sourceFile, uint32_t line);
// Throws CP_PlfrmErrorException with the code when it is not 0.
void ThrowIfOSErr(int32_t code, const char* sourceFile, uint32_t line);
