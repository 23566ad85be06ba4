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
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), 'tools'))
from source_names import names_of  # noqa: E402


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
