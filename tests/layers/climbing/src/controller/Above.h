#pragma once
// A controller header that lower layers must not see.
