#!/usr/bin/env python3
"""Writes tests/test_batches.txt: which test sources of a folder compile together in one unity batch.

Test sources keep their helpers in anonymous namespaces, and two sources of one folder often name
their helpers alike. Sources compiled together share one translation unit, so a batch only takes
sources whose namespace-scope names (helpers, constants, types, macros, meta-type declarations and
the names a `using namespace` brings in) do not meet. A source the file does not list compiles on
its own, so a new test builds before this script has run again; run it after adding or renaming
helpers, then build: a clash the reading below misses shows as a compile error.

    tests/batch_tests.py [--most N]
"""
import argparse
import glob
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
KEYWORDS = set("if for while switch return sizeof decltype static_cast reinterpret_cast const_cast "
               "dynamic_cast new delete case operator".split())


def code_of(text):
    """The text without comments, string and character literals, preprocessor lines and macro calls
    that stand alone on a line without a semicolon (Q_DECLARE_METATYPE(T) and the like)."""
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    text = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    return '\n'.join(line for line in text.split('\n')
                     if not line.strip().startswith('#') and not re.fullmatch(r'\s*[A-Z][A-Z0-9_]*\(.*\)\s*', line))


def names_of(path):
    """(names a source defines at namespace scope, names its using-declarations bring in, whether it
    has a using-namespace directive)."""
    text = open(path, encoding='utf-8', errors='replace').read()
    names = {'#' + m.group(1) for m in re.finditer(r'^#define (\w+)', text, flags=re.M)}
    names |= {'metatype:' + ''.join(m.group(1).split())
              for m in re.finditer(r'Q_DECLARE_METATYPE\(([^;\n]*)\)', text)}
    uses_namespace = False
    used = set()
    code = code_of(text)
    scopes = []  # 'ns' for a namespace, 'other' for any other brace
    start = 0
    for m in re.finditer(r'[{};]', code):
        head = ' '.join(code[start:m.start()].split())
        at_namespace_scope = all(kind == 'ns' for kind in scopes)
        if m.group() == '{':
            is_namespace = bool(re.fullmatch(r'(inline )?namespace( [\w:]+)?', head)) or head.startswith('extern "')
            if at_namespace_scope and not is_namespace:
                t = re.match(r'(template ?<.*?> )?(class|struct|union|enum class|enum)\s+(\w+)', head)
                if t:
                    names.add(t.group(3))
                else:
                    f = re.search(r'(::\s*)?(~?\w+)\s*\(', head.split('=')[0])
                    if f and not f.group(1) and f.group(2) not in KEYWORDS:
                        names.add(f.group(2))
                    elif '=' in head:
                        v = re.search(r'(\w+)\s*(\[[^\]]*\])?\s*$', head.split('=')[0])
                        if v:
                            names.add(v.group(1))
            scopes.append('ns' if is_namespace else 'other')
        elif m.group() == '}':
            if scopes:
                scopes.pop()
        elif at_namespace_scope and head:
            if head.startswith('using namespace'):
                uses_namespace = True
            elif head.startswith('using '):
                u = re.match(r'using (\w+)\s*=', head)
                if u:
                    names.add(u.group(1))
                u = re.match(r'using [\w:]*::(\w+)$', head)
                if u:
                    used.add(u.group(1))
            elif not head.startswith(('Q_', 'TORVEL_', 'typedef', 'template', 'friend', 'return')):
                decl = head.split('=')[0].strip()
                f = re.search(r'(::\s*)?(\w+)\s*\([^()]*\)\s*(const)?$', decl)
                v = re.search(r'(\w+)\s*(\[[^\]]*\])?$', decl)
                if '(' in decl and f and not f.group(1) and f.group(2) not in KEYWORDS:
                    names.add(f.group(2))
                elif v and len(decl.split()) >= 2:
                    names.add(v.group(1))
        start = m.end()
    return names, used, uses_namespace


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--most', type=int, default=8, help='sources per batch at the most')
    args = parser.parse_args()

    # What a using-namespace directive may bring in: everything the tests' own headers declare.
    shared = set()
    for header in glob.glob(os.path.join(HERE, '*', '*.h')):
        shared |= names_of(header)[0]

    lines = []
    for folder in sorted(glob.glob(os.path.join(HERE, '*', ''))):
        sources = sorted(glob.glob(os.path.join(folder, 'tst_*.cpp')))
        batches = []  # [sources, names defined, names brought in]
        for source in sources:
            defined, brought, uses_namespace = names_of(source)
            if uses_namespace:
                brought = brought | shared
            for batch in batches:
                if (len(batch[0]) < args.most and not batch[1] & defined and not batch[1] & brought
                        and not batch[2] & defined):
                    batch[0].append(source)
                    batch[1] |= defined
                    batch[2] |= brought
                    break
            else:
                batches.append([[source], set(defined), set(brought)])
        for batch in batches:
            if len(batch[0]) > 1:
                name = os.path.basename(os.path.dirname(folder))
                lines.append(' '.join([name] + [os.path.splitext(os.path.basename(s))[0] for s in batch[0]]))
    with open(os.path.join(HERE, 'test_batches.txt'), 'w') as out:
        out.write('# Written by tests/batch_tests.py: a folder, then the test sources compiled together.\n')
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
