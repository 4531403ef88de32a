#pragma once
// Loading libraries by path and finding their exports.
#include <string>

namespace divozar {

using HMODULE = void*;  // nullptr when loading failed

HMODULE LoadLibraryFromPath(const std::string& path);
void* GetProcAddress(HMODULE module, const char* name);
void FreeLibrary(HMODULE module);

// True for an existing file, false for a folder or nothing.
bool FileExists(const std::string& path);
// The folder of a path, its trailing "/" included.
std::string ExtractFilePath(const std::string& path);

}  // namespace divozar
