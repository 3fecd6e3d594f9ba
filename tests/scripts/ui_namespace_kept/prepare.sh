#!/bin/sh
# A game whose prepare script makes its own `mxui` object first.
printf '\nvar mxui = {mine: 1};\n' >> script/jsb_prepare.js
