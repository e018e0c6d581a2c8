#!/usr/bin/env bash
# Writes the seed corpora of the file and key fuzz targets into fuzz/corpus/:
# picture, data and configuration files saved by the program itself on the
# headless host (one picture per adapter), a few hand-made damaged files, and
# hand-made key scripts and terminal input.
# Usage: fuzz/make_corpus.sh [path to the vekraum program, default build/vekraum]
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/vekraum}")
corpus=$(pwd)/fuzz/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Skew lines, the spatial view, S saves BILD.GRF, then the task's BILD.VEK and BILD.ERG.
vectors='{PgUp}0{Down}0{Down}0{Tab}{PgUp}1{Down}0{Down}0{Tab}{PgUp}0{Down}1{Down}1{Tab}{PgUp}0{Down}0{Down}1{Tab}'
save_picture="{Enter}s{Enter}{Enter}${vectors}{Enter}gsBILD{Enter}{Esc}{Enter}"
# The configuration menu: standard colour to white, saved with J.
save_config='{Enter}kk{Enter}{Enter}{Enter}{Right}{Enter}{Esc}J{Esc}J'

run() {  # directory, adapter, keys
  mkdir -p "$1"
  (cd "$1" && "$program" "/$2" --host=headless "--keys=$3" >/dev/null || [ $? -eq 3 ])
}

rm -rf "$corpus"/{picture,data_file,config,key_script,key_decoder}
mkdir -p "$corpus"/{picture,data_file,config,key_script,key_decoder}
for adapter in EGA HERC OLI VGA CGAMED; do
  run "$work/$adapter" "$adapter" "$save_picture"
  cp "$work/$adapter/BILD.GRF" "$corpus/picture/$adapter.GRF"
done
cp "$work/VGA/BILD.VEK" "$corpus/data_file/BILD.VEK"
cp "$work/VGA/BILD.ERG" "$corpus/data_file/BILD.ERG"
run "$work/config" VGA "$save_config"
cp "$work/config/VEKRAUM.CFG" "$corpus/config/VEKRAUM.CFG"

python3 - "$corpus" <<'PY'
import sys, pathlib
corpus = pathlib.Path(sys.argv[1])

def pcx(planes, bytes_per_line, y_max, text_rows, data):
    header = bytearray(128)
    header[0:4] = bytes([10, 5, 1, 1])
    header[8:10] = (bytes_per_line * 8 - 1).to_bytes(2, "little")
    header[10:12] = y_max.to_bytes(2, "little")
    header[65] = planes
    header[66:68] = bytes_per_line.to_bytes(2, "little")
    header[68] = 1
    header[127] = text_rows
    return bytes(header) + data + bytes(160 * text_rows)

picture = corpus / "picture"
# Runs that cross the end of a line, on four planes and on one.
(picture / "runs.GRF").write_bytes(pcx(4, 80, 3, 1, bytes([0xFF, 0xAA] * 8)))
(picture / "hercules_runs.GRF").write_bytes(pcx(1, 90, 7, 0, bytes([0xFF, 0x55, 0xC1, 0xC3]) * 12))
# Lines wider than the line buffer, and a file that ends inside its header.
(picture / "wide.GRF").write_bytes(pcx(1, 91, 1, 0, bytes([0xC2, 0x11]) * 40))
(picture / "short.GRF").write_bytes(bytes([10, 5, 1, 1, 0, 0]))
# A four-colour CGA picture as the program wrote it before its header said two
# bits a pixel: one bit declared, no palette.
old_cga = bytearray((picture / "CGAMED.GRF").read_bytes())
old_cga[3] = 1
old_cga[16:64] = bytes(48)
(picture / "CGAMED_one_bit.GRF").write_bytes(bytes(old_cga))

cfg = (corpus / "config" / "VEKRAUM.CFG").read_bytes()
(corpus / "config" / "short.CFG").write_bytes(cfg[:574])
# Printer 3, the laser printer, the widest margin and a blink count of 1.
changed = bytearray(cfg)
changed[88:90] = (2).to_bytes(2, "little")
changed[90] = 1
changed[316] = 60
changed[573:575] = (1).to_bytes(2, "little")
(corpus / "config" / "laser.CFG").write_bytes(bytes(changed))

data = (corpus / "data_file" / "BILD.VEK").read_bytes()
(corpus / "data_file" / "long.VEK").write_bytes(data * 2 + data[:30])

scripts = {
    "typing": "abc 1/2+3,5 äöüß{Enter}",
    "named": "{Esc}{Tab}{S-Tab}{BS}{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
    "functions": "{F1}{F5}{F10}{C-A}{C-Z}{C-Left}{C-Right}{S-Plus}{S-Minus}{snap}{{x",
    "unknown": "{F11}{C-}{",
}
for name, text in scripts.items():
    (corpus / "key_script" / name).write_text(text, encoding="utf-8")

# The first byte sets the size of the pieces the rest arrives in.
keys = {
    "arrows": b"\x03\x1b[A\x1b[B\x1bOC\x1b[1;5D\x1b[1;2A",
    "tilde": b"\x01\x1b[2~\x1b[3;2~\x1b[5~\x1b[21~\x1b[[A",
    "text": b"\x05ab\r\t\x7f\xc3\xa4\xe2\x82\xac\x1bj",
    "keypad": b"\x02\x1bOk\x1bOM\x1bOp\x1b[Z\x1b[?1;2c",
    "long": b"\x07\x1b[" + b"1;" * 40 + b"~x",
}
for name, data in keys.items():
    (corpus / "key_decoder" / name).write_bytes(data)
PY
