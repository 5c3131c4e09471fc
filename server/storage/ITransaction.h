#pragma once

#include "server/storage/IControlRecords.h"
#include "server/storage/IGraphRecords.h"
#include "server/storage/IOperationRecords.h"

namespace Vorn::Server::Storage {

// Everything one request may read or write, inside one database transaction: the views of the
// operations, of the social graph and of the test controls together. Each part of the service
// takes only its own view. Every statement binds its values as parameters.
class ITransaction : public IOperationRecords, public IGraphRecords, public IControlRecords {};

}  // namespace Vorn::Server::Storage
