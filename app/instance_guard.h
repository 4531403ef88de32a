#pragma once
// The single-instance guard: one bar per user session.
#include "platform/system/platform.h"

namespace divozar {

class NichtDoppeltStarten {
 public:
  explicit NichtDoppeltStarten(Platform& platform) : platform_(platform) {}
  ~NichtDoppeltStarten() { ReleaseInstanceMutex(); }
  NichtDoppeltStarten(const NichtDoppeltStarten&) = delete;
  NichtDoppeltStarten& operator=(const NichtDoppeltStarten&) = delete;

  // Takes the mutex "zantrel_divozar". False when another instance holds it:
  // the program must then end at once, silently, with exit code 0. A mutex
  // that cannot be created lets the start go on without the guard.
  bool CheckSingleInstance();
  // Closes the mutex handle (the last closing step of the program).
  void ReleaseInstanceMutex();

  int instancemutex = 0;

 private:
  Platform& platform_;
};

}  // namespace divozar
