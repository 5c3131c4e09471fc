/*
 * Pumps HTTP, when a client is set, before the Facebook SDK and the push plug-in.
 */
#include "platform/services/DeviceServices.h"

#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/push/PushPlugin.h"

namespace Vorn::Platform::Services {

void DeviceServices::Pump() {
    if (Http) Http->Pump();
    Facebook.Pump();
    Push.Pump();
}

}  // namespace Vorn::Platform::Services
