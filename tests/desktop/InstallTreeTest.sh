#!/usr/bin/env bash
# Installs the build into a temporary prefix, then checks every file the desktop reads
# with its own validators, runs the installed programs and asks the MIME database which
# type instrument files get.  Usage: InstallTreeTest.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
id=org.wobbletrone.Wobbletrone
type=application/x-wobbletrone-instrument
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Runs a validator; any output at all (errors, warnings, hints) counts as a failure.
quiet() {
  local output
  if ! output=$("$@" 2>&1) || [[ -n $output ]]; then fail "$*"$'\n'"$output"; fi
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for f in bin/wobbletrone bin/wobbletrone-render \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/scalable/mimetypes/${type/\//-}.svg \
         share/man/man1/wobbletrone.1.gz share/man/man1/wobbletrone-render.1.gz; do
  [[ -f $prefix/$f ]] || fail "not installed: $f"
done
[[ -x $prefix/bin/wobbletrone && -x $prefix/bin/wobbletrone-render ]] || fail "programs not executable"

# Every PNG size of both icons, at the size its folder names (width and height from IHDR).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/$id mimetypes/${type/\//-}; do
    png=$prefix/share/icons/hicolor/${size}x${size}/$icon.png
    if [[ ! -f $png ]]; then fail "not installed: $png"; continue; fi
    [[ $(png_size "$png") == "${size}x${size}" ]] || fail "$png is $(png_size "$png")"
  done
done

# The desktop entry: valid, launching the program with the files chosen, for our type.
desktop=$prefix/share/applications/$id.desktop
quiet desktop-file-validate "$desktop"
grep -qx 'Exec=wobbletrone %F' "$desktop" || fail "Exec is not 'wobbletrone %F'"
grep -qx "MimeType=$type;" "$desktop" || fail "MimeType is not $type"
grep -qx 'Categories=AudioVideo;Audio;' "$desktop" || fail "Categories"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
grep -q '^Comment=.' "$desktop" && grep -q '^Keywords=.' "$desktop" || fail "Comment or Keywords missing"

# The metainfo, alone and together with the desktop entry and icon it names.
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate: $(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml")"
appstreamcli validate-tree --no-net "$prefix" >/dev/null ||
  fail "appstreamcli validate-tree: $(appstreamcli validate-tree --no-net "$prefix")"

# The MIME package: well-formed, then compiled the way the desktop compiles it.
mime=$prefix/share/mime
quiet xmllint --noout "$mime/packages/$id.xml"
# The tree is named in XDG_DATA_DIRS, or the tool warns that nothing will look there.
XDG_DATA_DIRS="$prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" quiet update-mime-database "$mime"
# A file name's type from globs2 ("weight:type:glob[:flags]"): the heaviest match, then
# the longest glob; a glob matches in any case unless flagged "cs".
type_of() {
  local name=$1 best="" best_weight=-1 best_length=-1 weight mime_type glob flags
  while IFS=: read -r weight mime_type glob flags; do
    [[ $weight == \#* || -z $glob ]] && continue
    if [[ ,$flags, == *,cs,* ]]; then shopt -u nocasematch; else shopt -s nocasematch; fi
    # shellcheck disable=SC2053  # the glob is meant as a pattern
    if [[ $name == $glob ]] && ((weight > best_weight || (weight == best_weight && ${#glob} > best_length))); then
      best=$mime_type best_weight=$weight best_length=${#glob}
    fi
  done <"$mime/globs2"
  shopt -u nocasematch
  echo "$best"
}
for name in x.WBT y.wbt Bass.Wbt; do
  [[ $(type_of "$name") == "$type" ]] || fail "$name is '$(type_of "$name")', not $type"
done
for name in x.wav x.wbt.txt wbt; do
  [[ -z $(type_of "$name") ]] || fail "$name is claimed as $(type_of "$name")"
done
grep -q "^$type:" "$mime/generic-icons" || fail "no generic icon for $type"

# The man pages: troff reads them without a warning.
for page in wobbletrone wobbletrone-render; do
  quiet bash -c "gzip -dc '$prefix/share/man/man1/$page.1.gz' | groff -man -ww -z -Tutf8"
  gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.SH NAME" || fail "$page.1 has no NAME"
done

# The installed programs run and name their version.
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$prefix/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
[[ $("$prefix/bin/wobbletrone" --version) == "wobbletrone 0.5alpha" ]] || fail "wobbletrone --version"
[[ $("$prefix/bin/wobbletrone-render" --version) == "wobbletrone-render 0.5alpha" ]] ||
  fail "wobbletrone-render --version"

# The example instruments, every one, readable by the installed renderer.
examples=$(dirname "$0")/../../examples
for example in "$examples"/*.WBT; do
  installed=$prefix/share/wobbletrone/examples/$(basename "$example")
  if [[ ! -f $installed ]]; then fail "not installed: $installed"; continue; fi
  cmp -s "$example" "$installed" || fail "$installed differs from the checkout's"
done
"$prefix/bin/wobbletrone-render" --print "$prefix/share/wobbletrone/examples/RoundKick.WBT" |
  grep -q '^InstrName    "Round Kick ' || fail "the installed Round Kick does not read back"

((failures == 0)) || { echo "$failures failure(s)" >&2; exit 1; }
echo "installed tree in a temporary prefix: all checks passed"
