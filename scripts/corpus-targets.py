#!/usr/bin/env python3
"""Keeps what tivoran writes for every file of a folder, to compare two builds.

    scripts/corpus-targets.py TIVORAN FOLDER OUT

Runs each file of FOLDER through every subcommand, its questions answered
Yes (-y) and No (-n), in a fresh working folder per run, and keeps, per file,
command and answer, the target bytes, standard output, standard error and
exit status under OUT/<file>/. Two trees made by two
builds are then compared with `diff -r`: a change of shape that must not
change behaviour leaves them identical.
"""
import os
import shutil
import subprocess
import sys
import tempfile

COMMANDS = [
    ('times', ['times', '{src}'], []),
    ('avi', ['avi', '{src}'], []),
    ('conv-sv', ['convert', '{src}', 'out.sub', '--to', 'subviewer'], ['out.sub']),
    ('conv-mdvd', ['convert', '{src}', 'out.sub', '--to', 'microdvd'], ['out.sub']),
    ('conv-mdvd-fps', ['convert', '{src}', 'out.sub', '--to', 'microdvd', '--fps', '23.976',
                       '--target-fps', '29.97'], ['out.sub']),
    ('conv-srt', ['convert', '{src}', 'out.srt', '--to', 'subrip'], ['out.srt']),
    ('conv-ssa', ['convert', '{src}', 'out.ssa', '--to', 'ssa'], ['out.ssa']),
    ('adjust-sv', ['adjust', '{src}', 'out.sub', '--ref', '0:00:05'], ['out.sub']),
    ('adjust-mdvd', ['adjust', '{src}', 'out.sub', '--ref', '-0:00:01.5', '--mdvd'], ['out.sub']),
    ('adjust-srt', ['adjust', '{src}', 'out.srt', '--ref', '0:01:00.25', '--to', 'subrip'],
     ['out.srt']),
    ('split-srt', ['adjust', '{src}', 'one.srt', 'two.srt', '--ref', '0:00:00', '--to', 'subrip'],
     ['one.srt', 'two.srt']),
    ('framerate', ['framerate', '{src}', 'out.txt', '--fps', '23.976', '--target-fps', '25'],
     ['out.txt']),
    ('framerate-coef', ['framerate', '{src}', 'out.txt', '--coef', '1.25'], ['out.txt']),
    ('framerate-last', ['framerate', '{src}', 'out.txt', '--last-time', '01:00:00.00'],
     ['out.txt']),
    ('expand', ['expand', '{src}', 'out.txt', '--delay', '1.5'], ['out.txt']),
    ('filter', ['filter', '{src}', 'out.txt'], ['out.txt']),
    ('filter-confirm', ['filter', '{src}', 'out.txt', '--confirm'], ['out.txt']),
]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    exe, folder, out = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    names = sorted(n for n in os.listdir(folder)
                   if os.path.isfile(os.path.join(folder, n)) and n != 'MANIFEST.md')
    for name in names:
        kept = os.path.join(out, name)
        os.makedirs(kept, exist_ok=True)
        for cmd, args, targets in COMMANDS:
            for answer in ('-y', '-n'):
                run = cmd + answer
                with tempfile.TemporaryDirectory() as wd:
                    shutil.copyfile(os.path.join(folder, name), os.path.join(wd, name))
                    argv = [exe] + [a.format(src=name) for a in args] + [answer]
                    p = subprocess.run(argv, cwd=wd, stdin=subprocess.DEVNULL,
                                       capture_output=True, timeout=60)
                    with open(os.path.join(kept, run + '.run'), 'wb') as f:
                        f.write(b'exit %d\n-- stdout\n%s-- stderr\n%s'
                                % (p.returncode, p.stdout, p.stderr))
                    for t in targets:
                        path = os.path.join(wd, t)
                        if os.path.exists(path):
                            shutil.copyfile(path, os.path.join(kept, run + '.' + t))
    print('%d files, %d commands each: %s' % (len(names), len(COMMANDS), out))


if __name__ == '__main__':
    main()
