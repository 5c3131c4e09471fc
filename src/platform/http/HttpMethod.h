/*
 * Lists the supported request methods and gives the HTTP verb of each, with "GET" for a value
 * outside the enumerators.
 */
#pragma once

#include <string_view>

namespace Vorn::Platform::Http {

enum class HttpMethod { Get, Post, Put, Delete };

constexpr std::string_view MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

}  // namespace Vorn::Platform::Http
