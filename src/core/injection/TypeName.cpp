/*
 * Turns a type's mangled name into readable text through the C++ ABI's demangler, and falls back
 * to the raw name when that fails.
 */
#include "core/injection/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace Injection {

namespace {

using Demangled = std::unique_ptr<char, void (*)(void*)>;

Demangled Demangle(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    Demangled demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0) demangled.reset();
    return demangled;
}

} // namespace

std::string TypeName(std::type_index type) {
    Demangled demangled = Demangle(type);
    return demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string DottedTypeName(std::type_index type) {
    Demangled demangled = Demangle(type);
    // The view points into the demangled buffer, so that owner must outlive the loop.
    const std::string_view name = demangled ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Only a double colon becomes a dot, and the extra step skips its second half: "A::B"
        // gives "A.B".
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

} // namespace Injection
