#pragma once

#include <string>

namespace varnel {

// What the picture decoders say while a picture is read. Left alone, libtiff
// writes its warnings and errors to standard error, under the made-up name
// Qt's reader opens every TIFF with, even for a picture it reads well. While
// one of these lives on a thread, the decoders' errors on that thread are
// kept here, to tell why a picture was refused; their warnings, and whatever
// they say outside one, are dropped. Scopes nest: the innermost one keeps.
class DecoderMessages {
public:
    DecoderMessages();
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    // The first error, as the decoder words it (in English), without the
    // made-up name; empty when there was none.
    const std::string& firstError() const { return m_firstError; }

    // For the decoders' handlers: an error said on the calling thread.
    static void reportError(std::string message);

private:
    DecoderMessages* m_outer;
    std::string m_firstError;
};

// Points the decoders' messages here, for the whole process, once; the first
// DecoderMessages does.
void takeDecoderMessages();

}  // namespace varnel
