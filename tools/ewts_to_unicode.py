# A yardstick of tools/measure_tool.sh and
# bench/from_wylie_vs_jsewts.sh: EWTS to Unicode by pyewts (Python,
# Apache-2.0, a port of the reference Java converter of the Extended Wylie
# scheme), one line of standard input at a time, as `morvante-tool` reads its
# batch. Nothing of it ships or builds with the program.
#
#   PYTHONPATH=DIR python3 tools/ewts_to_unicode.py < EWTS > UNICODE
#   (DIR holds the package pyewts: pip install --target DIR pyewts)
import sys

import pyewts

converter = pyewts.pyewts()
lines = sys.stdin.read().split('\n')
sys.stdout.write('\n'.join(converter.toUnicode(line) for line in lines if line != '') + '\n')
