#!/usr/bin/env python3
"""Checks every include under src/ against scripts/layers.txt: a folder
includes only itself and the folders its line names, each of which stands
above it in the table (so the layers can have no cycle), and host headers
stay in the folders their line names. Prints each offence; exits 1 on any."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def read_table(path):
    layers, hosts, problems = {}, [], []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        name, _, rest = line.partition(':')
        name, allowed = name.strip(), rest.split()
        if name.startswith('<'):
            hosts.append((name[1:], allowed))
            continue
        for lower in allowed:
            if lower not in layers:
                problems.append(f'{path.name}:{number}: {name} may include {lower}, which does not stand above it')
        layers[name] = set(allowed)
    return layers, hosts, problems


def folder_of(relative):
    parts = relative.parts
    return parts[0] if len(parts) > 1 else parts[0]


def check_file(path, layers, hosts):
    relative = path.relative_to(ROOT / 'src')
    folder = folder_of(relative)
    if folder not in layers:
        return [f'src/{relative}: its folder {folder} is not in the layer table']
    problems = []
    for kind, target in INCLUDE.findall(path.read_text(errors='replace')):
        if kind == '"':
            other = target.split('/', 1)[0] if '/' in target else folder
            if other != folder and other not in layers[folder]:
                problems.append(f'src/{relative}: {folder} may not include "{target}"')
            continue
        for prefix, places in hosts:
            inside = any(str(relative).startswith(place + '/') for place in places)
            if target.startswith(prefix) and not inside:
                problems.append(f'src/{relative}: <{target}> belongs to {" or ".join(places)} alone')
    return problems


def main():
    layers, hosts, problems = read_table(ROOT / 'scripts' / 'layers.txt')
    for path in sorted((ROOT / 'src').rglob('*')):
        if path.suffix in ('.cpp', '.h'):
            problems += check_file(path, layers, hosts)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
