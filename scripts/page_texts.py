#!/usr/bin/env python3
"""Makes the web page's texts from the catalogue, as lrelease makes the
programs' .qm file from it: the page shows the window's words, never a copy.

    python3 scripts/page_texts.py OUTPUT.js

Reads the named texts of the core, the window and the page (their headers
give each name its Chinese), their English from i18n/varnel_en.ts, and the
page's sources for the names they use, written as Context.kName
(WindowTexts.kOk). Writes an ES module with, for each name used, its
Chinese and English, and the English of all the core's texts, which the
core's own messages are made of. A name the page uses that no header has,
or a text without its English, fails the build.
"""
import json
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADERS = ['core/texts/UserTexts.hpp', 'app/WindowTexts.hpp', 'web/binding/PageTexts.hpp']
PAGE_SOURCES = ['web/site/index.html', *sorted(str(p.relative_to(ROOT)) for p in (ROOT / 'web/site/js').glob('*.js'))]
CORE_CONTEXT = 'varnel::UserTexts'

NAMED_TEXT = re.compile(
    r'\b(k[A-Z]\w*)\s*=\s*(?:VARNEL|QT)_TRANSLATE_NOOP\(\s*"([\w:]+)"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
USED_NAME = re.compile(r'\b(UserTexts|WindowTexts|PageTexts)\.(k[A-Z]\w*)\b')
ESCAPES = {'n': '\n', 't': '\t', '"': '"', '\\': '\\', "'": "'"}


def unescaped(literal):
    return re.sub(r'\\(.)', lambda m: ESCAPES[m.group(1)], literal)


def named_texts():
    """{'WindowTexts.kOk': ('varnel::WindowTexts', '确定'), ...}"""
    texts = {}
    for header in HEADERS:
        source = re.sub(r'//[^\n]*', '', (ROOT / header).read_text(encoding='utf-8'))
        for name, context, literals in NAMED_TEXT.findall(source):
            key = f"{context.split('::')[-1]}.{name}"
            if key in texts:
                sys.exit(f'{header}: {key} is named twice')
            texts[key] = (context, ''.join(unescaped(part) for part in LITERAL.findall(literals)))
    return texts


def catalogue():
    """{(context, Chinese): English} of every finished text."""
    english = {}
    for context in ElementTree.parse(ROOT / 'i18n/varnel_en.ts').getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation.get('type') is None:
                english[(name, message.findtext('source'))] = translation.text or ''
    return english


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    named = named_texts()
    english = catalogue()
    used = set()
    for path in PAGE_SOURCES:
        for context, name in USED_NAME.findall((ROOT / path).read_text(encoding='utf-8')):
            used.add(f'{context}.{name}')
    page = {}
    for key in sorted(used):
        if key not in named:
            sys.exit(f'the page uses {key}, which no text has')
        context, chinese = named[key]
        if (context, chinese) not in english:
            sys.exit(f'{key} has no English in i18n/varnel_en.ts')
        page[key] = [chinese, english[(context, chinese)]]
    core = sorted([chinese, text] for (context, chinese), text in english.items() if context == CORE_CONTEXT)
    dump = lambda value: json.dumps(value, ensure_ascii=False, indent=0)
    pathlib.Path(sys.argv[1]).write_text(
        '// Made by scripts/page_texts.py from i18n/varnel_en.ts and the texts named in the sources.\n'
        '// Each text the page uses by name: [Chinese, English].\n'
        f'export const kNamedTexts = {dump(page)};\n'
        '// The core\'s texts, [Chinese, English], which its messages are made of.\n'
        f'export const kCoreEnglish = {dump(core)};\n', encoding='utf-8')


if __name__ == '__main__':
    main()
