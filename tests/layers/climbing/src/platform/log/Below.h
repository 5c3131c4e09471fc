#pragma once
// Platform code: any layer may include it.
