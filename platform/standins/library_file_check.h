#pragma once
// What a library file must be before the bar loads code from it, and the one
// open of it that the load then goes through.
#include <optional>
#include <string>

namespace divozar {

// Walks the absolute `path` entry by entry, as the kernel resolves it, and
// gives the real path of the file it ends at; nothing when the walk passes
// anything that another user could have changed: a folder owned by another
// user than this one and root, a folder writable by its group or others
// without the sticky bit, or a link owned by another user. Every folder on
// the real path up to the root is among those walked, and so is every folder
// a link on the way lies in: a link is only as good as the folder holding it.
std::optional<std::string> ResolveThroughClosedFolders(const std::string& path);

// A library file that passed the check, open: the folder it lies in (an
// O_PATH descriptor of the real folder the walk checked) and the file itself.
// Both descriptors are close-on-exec, and the caller closes them.
struct CheckedLibrary {
  int folder = -1;
  int file = -1;
  std::string name;  // the file's name in that folder
};

// The library `path` leads to, when the walk above holds and the file is a
// regular file owned by this user or root that neither its group nor others
// may write; nothing otherwise.
//
// The file's link count does not matter: its contents, owner and mode belong
// to the file, not to a name, so another name of it in a folder others may
// write lets them remove that name but not change the file.
std::optional<CheckedLibrary> OpenCheckedLibrary(const std::string& path);

// The name the dynamic linker loads the checked file by: its name inside the
// folder's descriptor (/proc/self/fd/N/name). The folder is the very one
// checked, whatever becomes of the path meanwhile, and only this user and
// root can change which file the name holds; its libraries found through
// $ORIGIN are looked up in that folder too.
std::string LoadName(const CheckedLibrary& library);

}  // namespace divozar
