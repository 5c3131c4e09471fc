#pragma once

#include <emscripten/fetch.h>
