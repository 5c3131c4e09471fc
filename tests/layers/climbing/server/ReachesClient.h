#pragma once
// The backend stands on the platform alone: a rule header here climbs out of its layer.
#include "model/Climbs.h"
#include "platform/log/Below.h"
