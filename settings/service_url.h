#pragma once
// The service's base address as the build's setting `DIVOZAR_SERVICE_URL`
// writes it. It is compiled on its own, from service_url.cpp.in, so that a
// program linked with another writing of it needs nothing else rebuilt.
namespace divozar {

const char* ServiceUrlSetting();

}  // namespace divozar
