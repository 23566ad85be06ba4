"""What a C++ source defines at namespace scope: the names that two sources compiled together in one
unity batch must not share. Read by tests/batch_tests.py and tools/unity_batches.py."""
import re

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
