// Small services of the platform layer: byte and C-string helpers, string-list resources, the program's
// name and the operating-system version.
#pragma once

#include <cstdint>
#include <string>

void CopyBytes(const void* source, void* destination, int32_t count);
void FillBytes(void* destination, int32_t count, uint8_t value);
int32_t CStringLength(const char* s);
// Copies at most capacity - 1 characters and terminates; nothing when either pointer is null.
void CopyCString(const char* source, char* destination, int32_t capacity);
std::string StringFromCString(const char* s);
// The leading decimal integer, as the C library's conversion reads it.
int32_t ParseInteger(const std::string& s);

// Item `item` (from 1) of the "STR#" resource `listId`; empty when the resource or the item is missing.
std::string LoadStringListItem(int32_t listId, int32_t item);
// The walk of LoadStringListItem over the bytes of one list: items separated by CR, the last may end at
// the end of the data; at most 254 characters an item; empty past the last item.
std::string StringListItemFromBytes(const char* data, size_t size, int32_t item);

// The program's file name without its folder and without a final ".exe" (any case); empty when the path
// has no separator.
std::string GetApplicationName();
// Derives GetApplicationName's result from a full module path.
std::string ApplicationNameFromPath(const std::string& modulePath);

// Major version x 65536 + minor version.
int32_t GetSystemVersion();
