#!/usr/bin/env bash
# A short silent WAVE (16-bit mono, 8 kHz) and OpenAL's wave writer as the device.
set -e
{ printf 'RIFF\xa4\x0c\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00'
  printf 'data\x80\x0c\x00\x00'; head -c 3200 /dev/zero; } > tone.wav
printf '[general]\ndrivers=wave\n[wave]\nfile=out.wav\n' > alsoft.conf
