#include "app/instance_guard.h"

#include "platform/standins/instance_mutex.h"

namespace divozar {

bool NichtDoppeltStarten::CheckSingleInstance() {
  const TMutexResult result = CreateNamedMutex(platform_.RuntimeFolder(), "zantrel_divozar");
  instancemutex = result.handle;
  return !result.already_exists;
}

void NichtDoppeltStarten::ReleaseInstanceMutex() {
  if (instancemutex != 0) {
    CloseMutexHandle(instancemutex);
    instancemutex = 0;
  }
}

}  // namespace divozar
