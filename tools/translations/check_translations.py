#!/usr/bin/env python3
"""Fails when a text the client shows through tr has no finished translation.

    tools/translations/check_translations.py TS_FILE [--sources DIR ...]

With --sources, the texts are extracted again from the sources (with lupdate, into a copy of the
file, so the file itself is left as it is): a text added to the code since the file was last
updated counts as unfinished. Without it, the file is read as it stands. Texts that no longer
occur in the sources (marked vanished or obsolete) are not counted.

A developer brings the file up to date with
    lupdate -no-obsolete -locations none UI svc/src -ts lang/lang_Chs.ts
and translates what it marks unfinished (Qt Linguist, or any editor).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIPPED = {'vanished', 'obsolete'}


def unfinished(ts_path):
    """(context, source) of every current message whose translation is missing or unfinished."""
    found = []
    for context in ET.parse(ts_path).getroot().iter('context'):
        name = context.findtext('name', '')
        for message in context.iter('message'):
            translation = message.find('translation')
            kind = translation.get('type') if translation is not None else 'unfinished'
            if kind in SKIPPED:
                continue
            if message.get('numerus') == 'yes':
                forms = [f.text or '' for f in translation.iter('numerusform')]
                empty = not forms or not all(f.strip() for f in forms)
            else:
                empty = translation is None or not (translation.text or '').strip()
            if kind == 'unfinished' or empty:
                found.append((name, message.findtext('source', '')))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('ts')
    parser.add_argument('--sources', nargs='+', default=[])
    parser.add_argument('--lupdate', default=shutil.which('lupdate') or 'lupdate')
    args = parser.parse_args()

    ts_path = args.ts
    with tempfile.TemporaryDirectory() as work:
        if args.sources:
            ts_path = os.path.join(work, os.path.basename(args.ts))
            shutil.copyfile(args.ts, ts_path)
            done = subprocess.run([args.lupdate, '-silent', '-locations', 'none', *args.sources, '-ts', ts_path],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if done.returncode != 0:
                print(done.stdout)
                print('lupdate failed with status %d' % done.returncode)
                return 2
        found = unfinished(ts_path)

    for context, source in found:
        print('unfinished: [%s] %s' % (context, source.replace('\n', '\\n')))
    if found:
        print('%d unfinished translation(s) in %s' % (len(found), args.ts))
        return 1
    print('every text of %s is translated' % args.ts)
    return 0


if __name__ == '__main__':
    sys.exit(main())
