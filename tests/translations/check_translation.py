#!/usr/bin/env python3
"""check_translation.py LUPDATE TS_FILE LUPDATE_ARGUMENTS...: lupdate on a copy changes nothing, and no
entry is unfinished, vanished, obsolete, empty or without its source's %1..%9 (and %n in the plural)."""
import filecmp, os, re, shutil, subprocess, sys, tempfile, xml.etree.ElementTree as ET

lupdate, ts, *arguments = sys.argv[1:]
faults = []
with tempfile.TemporaryDirectory() as work:
    copy = shutil.copy(ts, work)
    subprocess.run([lupdate, "-silent", *arguments, "-ts", copy], check=True)
    if not filecmp.cmp(copy, ts, shallow=False):
        faults.append("out of date with the sources: run cmake --build build --target update_translations")
    root = ET.parse(copy).getroot()
for context in root.iter("context"):
    for message in context.iter("message"):
        source, translation = message.findtext("source"), message.find("translation")
        forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
        if translation.get("type") or any(
                sorted(set(re.findall("%[1-9]", f))) != sorted(set(re.findall("%[1-9]", source))) or
                not f.strip() for f in forms) or (message.get("numerus") and "%n" not in forms[-1]):
            faults.append(f"{translation.get('type') or 'empty, or placeholders not those of the source'}: "
                          f"{context.findtext('name')}: {source[:60]!r}")
print("\n".join(faults + [f"{os.path.basename(ts)}: {len(faults)} fault(s)"]))
sys.exit(1 if faults else 0)
