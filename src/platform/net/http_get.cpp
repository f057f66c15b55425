/*
 * One static slot owns a share of the HTTP client; the getter lends a raw pointer without
 * ownership.
 */
#include "platform/net/http_get.h"

namespace platform {
namespace {

std::shared_ptr<IHttpGet>& Installed() {
    static std::shared_ptr<IHttpGet> client;
    return client;
}

}  // namespace

IHttpGet* InstalledHttpGet() {
    return Installed().get();
}

void InstallHttpGet(std::shared_ptr<IHttpGet> client) {
    Installed() = std::move(client);
}

}  // namespace platform
