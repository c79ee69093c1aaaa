#!/usr/bin/env bash
# Runs tools/check_layers.sh over a small tree, once per case: one include
# added to one file, and whether the check must refuse it. The spellings that
# once slipped past the check are here: angled and relative includes of a
# higher layer, lowercase Qt headers, file kinds other than .cpp and .h, files
# outside every layer's folder, and include lines the check cannot read.
set -euo pipefail
script=$(cd "$(dirname "$0")/../../tools" && pwd)/check_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | the line added | refused (1) or passed (0)
cases=(
    'shared/records.cpp|#include "writer/project_writer.h"|1'
    'shared/records.cpp|#include <writer/project_writer.h>|1'
    'shared/records.cpp|#include "../writer/project_writer.h"|1'
    'shared/records.cpp|  #  include   "gui/view.h"|1'
    'shared/records.cpp|#include <qglobal.h>|1'
    'shared/records.cpp|#include <QString>|1'
    'shared/records.cpp|#include <QtCore/QString>|1'
    'shared/extra.hpp|#include "writer/project_writer.h"|1'
    'shared/extra.cc|#include <writer/project_writer.h>|1'
    'shared/extra.hh|#include "../gui/view.h"|1'
    'agent/panels/panel.h|#include "../road/road.h"|1'
    'agent/road/road.h|#include "viewer/app/app.h"|1'
    'viewer/prepare/prepare.h|#include <viewer/app/app.h>|1'
    'platform/fileio/fileio.h|#include "../../shared/records.h"|1'
    'shared/records.cpp|#include "records.h"|0'
    'shared/records.cpp|#include "../platform/fileio/fileio.h"|0'
    'shared/records.cpp|#include <platform/fileio/fileio.h>|0'
    'shared/records.cpp|#include <vector>|0'
    'shared/records.cpp|// #include "writer/project_writer.h"|0'
    'gui/view.h|#include <QLabel>|0'
    'gui/view.h|#include <qglobal.h>|0'
    'agent/road/road.h|#include "../panels/panel.h"|0'
    'writer/project_writer.h|#include <shared/records.h>|0'
    'apps/main.cpp|#include "gui/view.h"|0'
    'shared/records.inc|#include "writer/project_writer.h"|1'
    'shared/records.def|#include <gui/view.h>|1'
    'viewer/extra.cpp|#include <vector>|1'
    'agent/extra.h|#include "road/road.h"|1'
    'newlayer/extra.cpp|#include <vector>|1'
    'extra.cpp|#include <vector>|1'
    'shared/records.cpp|#include KD_RECORDS_HEADER|1'
    'shared/records.cpp|#include /* records */ "records.h"|1'
    'shared/records.cpp|#include \|1'
    'shared/records.cpp|#include "records.h" // the records|0'
    'tests/view_test.cpp|#include "gui/view.h"|0'
    'bench/bench_app.cpp|#include <viewer/app/app.h>|0'
    'viewer/en50160/protocol.h|#include "viewer/panels/panel.h"|1'
    'viewer/en50160/protocol.h|#include "viewer/prepare/prepare.h"|0'
    'viewer/app/app.h|#include "viewer/panels/panel.h"|0'
)

make_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/tools"
    cp "$script" "$work/tree/tools/"
    cd "$work/tree"
    for f in platform/fileio/fileio.h shared/records.h shared/records.cpp writer/project_writer.h \
             gui/view.h agent/panels/panel.h agent/road/road.h viewer/prepare/prepare.h \
             viewer/app/app.h viewer/panels/panel.h viewer/en50160/protocol.h apps/main.cpp; do
        mkdir -p "$(dirname "$f")"
        echo "// $f" >"$f"
    done
    git init -q .
}

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r file text refused <<<"$entry"
    make_tree
    mkdir -p "$(dirname "$file")"
    echo "$text" >>"$file"
    git add -A
    status=0
    tools/check_layers.sh >/dev/null 2>&1 || status=1
    if [ "$status" != "$refused" ]; then
        echo "FAIL: $file with '$text': expected $([ "$refused" = 1 ] && echo refusal || echo pass)" >&2
        failures=1
    fi
done
[ $failures -eq 0 ] && echo "every case as expected"
exit $failures
