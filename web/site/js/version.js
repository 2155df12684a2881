export const kVersion = "@VERSION@";
export const kCaptionVersion = "@CAPTION_VERSION@";
