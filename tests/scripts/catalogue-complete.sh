#!/usr/bin/env bash
# The German catalogue translates every text the window shows: nothing in
# po/de.po is untranslated or fuzzy, each translation keeps its original's
# placeholders, and no text in the sources is missing from it.
# setup/update-catalogue.sh adds the missing ones.
set -uo pipefail
cd "$1"
. setup/common.sh
template=$(mktemp --suffix=.pot)
trap 'rm -f "$template"' EXIT

statistics=$(msgfmt --statistics --check -o /dev/null po/de.po 2>&1)
status=$?
if [ "$status" -ne 0 ] || grep -Eq "fuzzy|untranslated" <<<"$statistics"; then
    echo "po/de.po: $statistics"
    msgattrib --only-fuzzy --no-obsolete po/de.po
    msgattrib --untranslated --no-obsolete po/de.po
    exit 1
fi

extract_texts "$template" || exit 1
if ! msgcmp po/de.po "$template"; then
    echo "Texts in the sources that po/de.po lacks (setup/update-catalogue.sh adds them)."
    exit 1
fi
echo "po/de.po: $statistics"
