#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The JSON results keep the schema that the package ships: check-json-schema.py PROGRAM SCHEMA
# EXAMPLES. Every example problem solved with --format json validates against the schema, with
# Debian's python3-jsonschema; and the schema refuses a document with a fault a change of the
# program could bring (a missing best variant, a vector of other digits, a row more), so that a
# pass means something.
import copy
import json
import pathlib
import subprocess
import sys

import jsonschema

program, schema_path, examples = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
schema = json.loads(pathlib.Path(schema_path).read_text(encoding="utf-8"))
validator_class = jsonschema.validators.validator_for(schema)
validator_class.check_schema(schema)
validator = validator_class(schema)

problems = sorted(examples.glob("*.selvarin"))
if not problems:
    sys.exit(f"no example problems in {examples}")
documents = []
for problem in problems:
    run = subprocess.run([program, "--solve", str(problem), "--format", "json"], capture_output=True, check=False)
    if run.returncode != 0 or run.stderr:
        sys.exit(f"{problem.name}: status {run.returncode}: {run.stderr.decode('utf-8', 'replace')}")
    document = json.loads(run.stdout.decode("utf-8"))
    errors = sorted(validator.iter_errors(document), key=str)
    if errors:
        sys.exit(f"{problem.name}: {errors[0].message} at {list(errors[0].absolute_path)}")
    documents.append(document)

broken = []
for change in ("no best", "a vector of twos", "an extra field"):
    d = copy.deepcopy(documents[0])
    if change == "no best":
        del d["best"]
    elif change == "a vector of twos":
        d["ranking"][0]["vector"] = "2" * len(d["ranking"][0]["vector"])
    else:
        d["problem"]["comment"] = "x"
    if validator.is_valid(d):
        broken.append(change)
if broken:
    sys.exit(f"the schema takes documents with faults: {', '.join(broken)}")
print(f"{len(documents)} JSON results valid")
