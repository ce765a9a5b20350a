#!/usr/bin/env bash
# Brings po/de.po in line with the texts in the sources: a new text is added
# untranslated, a changed one is marked fuzzy beside its previous wording, a
# text no longer used is kept at the end as obsolete. Then it lists what is
# left to translate; the build compiles the catalogue.
#   setup/update-catalogue.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh
ensure_packages gettext
template=$(mktemp --suffix=.pot)
trap 'rm -f "$template"' EXIT
extract_texts "$template"
msgmerge --quiet --update --backup=none --previous --add-location=file po/de.po "$template"
msgfmt --statistics --check -o /dev/null po/de.po
msgattrib --only-fuzzy --no-obsolete po/de.po
msgattrib --untranslated --no-obsolete po/de.po
