// Records what exists while the prepare script runs, before any native.
var __prepareSaw = {
    require: typeof require, log: typeof log, __jsc__: typeof __jsc__, mx: typeof mx,
    console: typeof console, close: typeof close, Math: typeof Math
};
var mx = { fromPrepare: true };
var __jsc__ = { stale: true };
