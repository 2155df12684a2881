#include "DecoderMessages.hpp"

#include <string_view>

namespace varnel {

namespace {

thread_local DecoderMessages* innermost = nullptr;

// Qt's TIFF reader opens every file under this name, and libtiff begins many
// of its errors with it; it names nothing the user knows.
constexpr std::string_view kMadeUpName = "foo: ";

}  // namespace

DecoderMessages::DecoderMessages() : m_outer(innermost) {
    takeDecoderMessages();
    innermost = this;
}

DecoderMessages::~DecoderMessages() { innermost = m_outer; }

void DecoderMessages::reportError(std::string message) {
    if (innermost == nullptr || !innermost->m_firstError.empty()) return;
    if (message.starts_with(kMadeUpName)) message.erase(0, kMadeUpName.size());
    innermost->m_firstError = std::move(message);
}

}  // namespace varnel
