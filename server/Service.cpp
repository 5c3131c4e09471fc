/*
 * Forwards the public calls to the ServiceCore it owns, and stops that core before destroying it,
 * so an explicit Stop beforehand leads to a second one.
 */
#include "server/Service.h"

#include "server/ServiceCore.h"

namespace Vorn::Server {

Service::Service(ServiceSettings settings) : _core(std::make_unique<ServiceCore>(std::move(settings))) {}

Service::~Service() { Stop(); }

Platform::Result<int> Service::Start() { return _core->Start(); }

void Service::Stop() { _core->Stop(); }

bool Service::Running() const { return _core->Running(); }

int Service::Port() const { return _core->Port(); }

std::string Service::BaseUrl() const { return _core->BaseUrl(); }

}  // namespace Vorn::Server
