// The one place of the process where a program puts the modal service that the
// library's module object starts with: built as the shared libestacao_modal.so,
// so that libetiquetas.so and the program that loads it share it (see modal.h).
// The module reads it once, when it starts; nothing else consults it. It holds
// the service and nothing else: the production service and the shortcuts stay
// with the dialogs layer.

#include "dialogs/modal.h"

#include <mutex>

namespace dialogs {

namespace {

std::mutex g_serviceMutex;
std::unique_ptr<ModalService> g_service;

} // namespace

void ModalService::install(std::unique_ptr<ModalService> service)
{
    std::lock_guard lock(g_serviceMutex);
    g_service = std::move(service);
}

ModalService *ModalService::installed()
{
    std::lock_guard lock(g_serviceMutex);
    return g_service.get();
}

} // namespace dialogs
