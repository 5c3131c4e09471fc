#pragma once

#include "platform/json/Record.h"

#include <string>

namespace Vorn::Tables {

// One generated opponent: its avatar (a texture name) and its name.
struct FakeTarget {
    std::string Avatar;
    std::string Name;

    VORN_FIELDS(FakeTarget, Avatar, Name)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (Name.empty()) reader.FailAt("Name", "must not be empty");
    }
};

}  // namespace Vorn::Tables
