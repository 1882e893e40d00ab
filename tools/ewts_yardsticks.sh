# Sourced by tools/measure_tool.sh and bench/from_wylie_vs_jsewts.sh: the
# independent EWTS converters found here, in $yardsticks (pyewts through
# PYTHONPATH, jsewts through NODE_PATH), and `yardstick NAME`, which runs
# one over standard input (tools/ewts_to_unicode.py, tools/ewts_to_unicode.js).
ewts_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
yardsticks=()
python3 -c 'import pyewts' 2>/dev/null && yardsticks+=(pyewts)
node -e "require('jsewts')" 2>/dev/null && yardsticks+=(jsewts)
yardstick() {
  case $1 in
    pyewts) python3 "$ewts_tools/ewts_to_unicode.py" ;;
    jsewts) node "$ewts_tools/ewts_to_unicode.js" ;;
  esac
}
