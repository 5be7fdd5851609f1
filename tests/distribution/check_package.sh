#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: it holds the files that Debian
# asks for (copyright, compressed changelog and manual page) beside the tool's own, the newest
# entry of its changelog is the build's version, and lintian reports no error and no warning.
# Without lintian (or dpkg-deb) the package cannot be checked and the test is reported as
# skipped.
#   bash check_package.sh <cpack> <build folder> <version>
set -u
cpack=$1 build_dir=$2 version=$3
for tool in lintian dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: the Debian package is not checked"
    exit 0
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
package=$(echo "$work"/uptree_"$version"_*.deb)

failures=0
listing=$(dpkg-deb -c "$package" | awk '{ print $6 }')
doc=./usr/share/doc/uptree
for path in ./usr/bin/uptree ./usr/share/man/man1/uptree.1.gz \
  ./usr/share/bash-completion/completions/uptree ./usr/bin/uptree-paths \
  ./usr/share/man/man1/uptree-paths.1.gz ./usr/share/bash-completion/completions/uptree-paths \
  ./usr/bin/uptree-nodelist ./usr/share/man/man1/uptree-nodelist.1.gz \
  ./usr/share/bash-completion/completions/uptree-nodelist \
  ./usr/bin/uptree-routes ./usr/share/man/man1/uptree-routes.1.gz \
  ./usr/share/bash-completion/completions/uptree-routes \
  $doc/copyright $doc/changelog.gz \
  $doc/README.md $doc/LICENSE $doc/examples/links.lst; do
  if ! grep -qxF "$path" <<<"$listing"; then
    echo "not in the package: $path"
    failures=$((failures + 1))
  fi
done

newest=$(dpkg-deb --fsys-tarfile "$package" | tar -xOf - $doc/changelog.gz | gzip -dc | head -n 1)
if [[ $newest != "uptree ($version) "* ]]; then
  echo "the changelog's newest entry is not version $version: $newest"
  failures=$((failures + 1))
fi

if ! lintian --fail-on error,warning "$package" >"$work/lintian" 2>&1; then
  echo "lintian $(basename "$package"):"
  cat "$work/lintian"
  failures=$((failures + 1))
fi

exit $((failures > 0))
