// The page's texts, from the catalogue the build makes of the window's, the
// core's and the page's own (catalogue.js): Chinese, the language Varnel is
// written in, for a browser whose first language is Chinese; English for
// every other.
import { kNamedTexts, kCoreEnglish } from './catalogue.js';

export function isChinese(languages) {
  return (languages || []).length > 0 && /^zh\b/i.test(languages[0]);
}

export class Texts {
  constructor(languages) {
    this.chinese = isChinese(languages);
    this.language = this.chinese ? 'zh-CN' : 'en';
  }

  // The text named key ('WindowTexts.kOk', 'PageTexts.kDropHint'), with %1,
  // %2, ... replaced by the arguments in one pass.
  text(key, ...args) {
    const texts = kNamedTexts[key];
    if (!texts) throw new RangeError(`no text ${key}`);
    return texts[this.chinese ? 0 : 1].replace(/%([1-9])/g,
      (placeholder, n) => (n <= args.length ? String(args[n - 1]) : placeholder));
  }

  // What the core needs to speak the page's language: [Chinese, translation]
  // of each of its texts; none for Chinese.
  coreTranslations() {
    return this.chinese ? [] : kCoreEnglish;
  }
}
