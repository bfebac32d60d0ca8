#!/usr/bin/env python3
"""A shipped language is complete and current.

    check_translation.py LUPDATE TS_FILE LUPDATE_ARGUMENTS...

lupdate, run on a copy of the .ts file with the build's own arguments, must
change nothing: no text of the sources is missing and none has changed. No
entry may be unfinished, empty, vanished or obsolete, every translation keeps
the placeholders of its source (%1 ... %9, and %n in the plural), and --help
keeps to 80 columns.
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

lupdate, ts, arguments = sys.argv[1], Path(sys.argv[2]), sys.argv[3:]
faults = []
with tempfile.TemporaryDirectory() as work:
    copy = Path(work) / ts.name
    shutil.copy(ts, copy)
    subprocess.run([lupdate, "-silent", *arguments, "-ts", str(copy)], check=True)
    if copy.read_bytes() != ts.read_bytes():
        faults.append(f"{ts.name} is out of date with the sources: run "
                      "`cmake --build build --target update_translations` and translate what it marks")
    root = ET.parse(copy).getroot()

def placeholders(text):
    return sorted(set(re.findall(r"%[1-9]", text or "")))

for context in root.iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        source = message.findtext("source")
        where = f"{name}: {source[:60]!r}"
        translation = message.find("translation")
        kind = translation.get("type")
        if kind in ("unfinished", "vanished", "obsolete"):
            faults.append(f"{kind}: {where}")
            continue
        forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
        for form in forms:
            if not form.strip():
                faults.append(f"empty: {where}")
            elif placeholders(form) != placeholders(source):
                faults.append(f"placeholders {placeholders(form)} instead of {placeholders(source)}: {where}")
            elif name == "CommandLine" and max(len(line) for line in form.split("\n")) > 80:
                faults.append(f"a line longer than 80 columns: {where}")
        if message.get("numerus") == "yes" and "%n" not in forms[-1]:
            faults.append(f"no %n in the plural: {where}")

for fault in faults:
    print(fault)
print(f"{ts.name}: {len(faults)} fault(s)")
sys.exit(1 if faults else 0)
