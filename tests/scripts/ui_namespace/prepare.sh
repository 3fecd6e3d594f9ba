#!/bin/sh
# A game whose prepare script leaves a number under the name `mxui`.
printf '\nvar mxui = 5;\n' >> script/jsb_prepare.js
