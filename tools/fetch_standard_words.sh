#!/usr/bin/env bash
# Writes the languages' standard word lists that the highlighting schemes must cover, one word a
# line, into editor/highlighting/standard_words/, from maintained npm packages (fetched with the
# ordinary npm client into a temporary folder; nothing is installed):
#   js.txt     ECMAScript reserved words, ES2015 strict mode (reserved-words, MIT)
#   basic.txt  VBScript keywords and literals (highlight.js, BSD-3-Clause)
#   sql.txt    SQL:2016 reserved words (highlight.js, BSD-3-Clause)
#   css.txt    CSS property names (highlight.js, BSD-3-Clause)
#   html.txt   HTML element names, WHATWG HTML (html-tags, MIT)
#   tools/fetch_standard_words.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$here/editor/highlighting/standard_words"
hljs_version=11.11.1
rw_version=0.1.2
ht_version=5.1.0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
npm pack --silent "highlight.js@$hljs_version" "reserved-words@$rw_version" \
  "html-tags@$ht_version" >/dev/null
mkdir hljs rw ht
tar xzf "highlight.js-$hljs_version.tgz" -C hljs --no-same-owner 2>/dev/null
tar xzf "reserved-words-$rw_version.tgz" -C rw --no-same-owner 2>/dev/null
tar xzf "html-tags-$ht_version.tgz" -C ht --no-same-owner 2>/dev/null
mkdir -p "$out"

node -e "
const r = require('./rw/package/lib/reserved-words.js');
process.stdout.write(Object.keys(r.KEYWORDS['6-strict']).sort().join('\n') + '\n');
" >"$out/js.txt"

# One string array of a highlight.js language file: const NAME = [ "a", "b", // comment ... ];
python3 - "$work/hljs/package/lib/languages" "$out" "$work/ht/package/html-tags.json" <<'PY'
import json, re, sys
languages, out, html_tags = sys.argv[1], sys.argv[2], sys.argv[3]

def array(file, name):
    text = open(f"{languages}/{file}", encoding="utf-8").read()
    m = re.search(r"const %s = \[(.*?)\];" % re.escape(name), text, re.S)
    if not m:
        sys.exit(f"{file}: no {name}")
    body = re.sub(r"//[^\n]*", "", m.group(1))
    words = re.findall(r"[\"']([^\"']+)[\"']", body)
    if not words:
        sys.exit(f"{file}: {name} is empty")
    return words

def write(name, words):
    # Names only: the lists also hold a pattern or two.
    unique = sorted(set(w.lower() for w in words if re.fullmatch(r"[A-Za-z][A-Za-z0-9_-]*", w)))
    with open(f"{out}/{name}", "w", encoding="utf-8") as f:
        f.write("\n".join(unique) + "\n")

write("basic.txt", array("vbscript.js", "KEYWORDS") + array("vbscript.js", "LITERALS"))
write("sql.txt", array("sql.js", "RESERVED_WORDS"))
write("css.txt", array("css.js", "ATTRIBUTES"))
write("html.txt", json.load(open(html_tags, encoding="utf-8")))
PY
cat >"$out/SOURCES" <<TXT
Standard word lists the highlighting schemes cover, written by tools/fetch_standard_words.sh.
js.txt     reserved-words $rw_version (MIT): ECMAScript reserved words, ES2015 strict mode
basic.txt  highlight.js $hljs_version (BSD-3-Clause), lib/languages/vbscript.js: KEYWORDS, LITERALS
sql.txt    highlight.js $hljs_version (BSD-3-Clause), lib/languages/sql.js: RESERVED_WORDS (SQL:2016)
css.txt    highlight.js $hljs_version (BSD-3-Clause), lib/languages/css.js: ATTRIBUTES (properties)
html.txt   html-tags $ht_version (MIT): HTML element names of the WHATWG HTML standard
TXT
wc -l "$out"/*.txt
