#!/usr/bin/env python3
"""Writes unity_batches.txt: which sources of the client library and of the service stand-in
compile together in one unity batch.

Sources compiled together share one translation unit, so a batch only takes sources of one
folder whose namespace-scope names (file-local helpers and constants among them) do not meet.
A source the file does not list compiles on its own, so a new source builds before this script
has run again; run it after adding, removing or renaming sources, then build: a clash the
reading misses shows as a compile error.

    tools/unity_batches.py [--most N]
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from source_names import names_of  # noqa: E402

# The folders whose sources the libraries compile in batches.
TREES = ('UI', 'svc')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--most', type=int, default=16, help='sources per batch at the most')
    args = parser.parse_args()

    lines = []
    for tree in TREES:
        for folder, dirs, files in sorted(os.walk(os.path.join(ROOT, tree))):
            dirs.sort()
            sources = sorted(f for f in files if f.endswith('.cpp'))
            batches = []  # [sources, names defined]
            for source in sources:
                defined, _, _ = names_of(os.path.join(folder, source))
                for batch in batches:
                    if len(batch[0]) < args.most and not batch[1] & defined:
                        batch[0].append(source)
                        batch[1] |= defined
                        break
                else:
                    batches.append([[source], set(defined)])
            rel = os.path.relpath(folder, ROOT)
            for batch in batches:
                if len(batch[0]) > 1:
                    lines.append(' '.join([rel] + [os.path.splitext(s)[0] for s in batch[0]]))
    with open(os.path.join(ROOT, 'unity_batches.txt'), 'w') as out:
        out.write('# Written by tools/unity_batches.py: a folder, then the sources compiled together.\n')
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
