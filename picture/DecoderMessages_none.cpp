#include "DecoderMessages.hpp"

namespace varnel {

// Where Varnel is not linked with the TIFF reader's libtiff, its messages
// cannot be taken; they go where libtiff sends them.
void takeDecoderMessages() {}

}  // namespace varnel
