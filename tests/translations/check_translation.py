#!/usr/bin/env python3
"""check_translation.py LUPDATE TS_FILE LUPDATE_ARGUMENTS...: lupdate on a copy changes nothing, and no
entry is unfinished, vanished, obsolete, empty or without its source's %1..%9 (and %n in the plural)."""
import re, shutil, subprocess, sys, tempfile, xml.etree.ElementTree as ET
from pathlib import Path

lupdate, ts, arguments = sys.argv[1], Path(sys.argv[2]), sys.argv[3:]
faults = []
with tempfile.TemporaryDirectory() as work:
    copy = Path(work, ts.name)
    shutil.copy(ts, copy)
    subprocess.run([lupdate, "-silent", *arguments, "-ts", str(copy)], check=True)
    if copy.read_bytes() != ts.read_bytes():
        faults.append("out of date with the sources: run cmake --build build --target update_translations")
    root = ET.parse(copy).getroot()
for context in root.iter("context"):
    for message in context.iter("message"):
        source, translation = message.findtext("source"), message.find("translation")
        where = f"{context.findtext('name')}: {source[:60]!r}"
        forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
        if translation.get("type"):
            faults.append(f"{translation.get('type')}: {where}")
        elif any(sorted(set(re.findall("%[1-9]", f))) != sorted(set(re.findall("%[1-9]", source))) or
                 not f.strip() for f in forms) or (message.get("numerus") and "%n" not in forms[-1]):
            faults.append(f"empty, or placeholders not those of the source: {where}")
print("\n".join(faults + [f"{ts.name}: {len(faults)} fault(s)"]))
sys.exit(1 if faults else 0)
