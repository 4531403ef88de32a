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

// An open, close-on-exec descriptor of the file `path` leads to, when the
// walk above holds and the descriptor's file is a regular file owned by this
// user or root that neither its group nor others may write; -1 otherwise.
// The caller closes it. Loading through this descriptor loads the very file
// checked, whatever happens to the names meanwhile.
//
// The file's link count does not matter: its contents, owner and mode belong
// to the file, not to a name, so another name of it in a folder others may
// write lets them remove that name but not change the file.
int OpenCheckedLibrary(const std::string& path);

}  // namespace divozar
