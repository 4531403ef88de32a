#pragma once
// Whether a library the dynamic linker loaded is the very file behind a
// descriptor: the file its mapping comes from has the descriptor's device
// and inode.

namespace divozar {

bool LoadedFromFile(void* module, int file);

}  // namespace divozar
