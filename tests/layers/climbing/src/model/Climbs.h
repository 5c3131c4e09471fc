#pragma once
// A model reaching up into the controllers: the layer check must name this include.
#include "controller/Above.h"
#include "platform/log/Below.h"
