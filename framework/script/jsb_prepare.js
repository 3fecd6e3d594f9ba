// Runs before any native global exists: only the standard library is usable.

var mx = mx || {};

(function () {
    "use strict";

    var hasOwn = Object.prototype.hasOwnProperty;
    var fnToString = Function.prototype.toString;
    var usesSuper = /\b_super\b/;
    var nextClassId = 0;

    function mentionsSuper(fn) {
        try {
            return usesSuper.test(fnToString.call(fn));
        } catch (e) {
            return false;
        }
    }

    // Looked up at call time so later changes to the parent (or a native
    // method only reachable further up the chain) are still found.
    function wrapWithSuper(name, fn, parentProto) {
        return function () {
            var hadOwn = hasOwn.call(this, "_super");
            var saved = this._super;
            this._super = parentProto[name];
            try {
                return fn.apply(this, arguments);
            } finally {
                // Leave no stray own "_super" behind on the instance.
                if (hadOwn) {
                    this._super = saved;
                } else {
                    delete this._super;
                }
            }
        };
    }

    function extend(props) {
        var Parent = this;
        var parentProto = Parent.prototype;
        var proto = Object.create(parentProto);

        function Class() {
            if (typeof this.ctor === "function") {
                this.ctor.apply(this, arguments);
            }
        }

        if (props) {
            var names = Object.getOwnPropertyNames(props);
            for (var i = 0; i < names.length; i++) {
                var name = names[i];
                if (name === "constructor") {
                    continue;
                }
                var desc = Object.getOwnPropertyDescriptor(props, name);
                if (hasOwn.call(desc, "value") && typeof desc.value === "function" &&
                        mentionsSuper(desc.value)) {
                    desc.value = wrapWithSuper(name, desc.value, parentProto);
                }
                // defineProperty keeps accessors intact and shadows read-only
                // properties a native prototype may have.
                Object.defineProperty(proto, name, desc);
            }
        }

        Object.defineProperty(proto, "constructor", {
            value: Class, writable: true, configurable: true, enumerable: false
        });

        nextClassId += 1;
        Object.defineProperty(Class, "__pid", { value: nextClassId });

        Class.prototype = proto;
        Class.extend = extend;
        return Class;
    }

    mx.Class = function () {};
    mx.Class.extend = extend;
})();

var jsb = jsb || {};

(function () {
    "use strict";

    var hasOwn = Object.prototype.hasOwnProperty;
    // The lists of owners that could not take one of their own (frozen,
    // sealed or made non-extensible before their first reference): keyed
    // weakly, each list lives exactly as long as its owner, as an own
    // property would.
    var sideRefs = new WeakMap();

    // Own list only: an instance must not share its prototype's references.
    function refsOf(owner, create) {
        if (owner === null || (typeof owner !== "object" && typeof owner !== "function")) {
            return null;
        }
        if (hasOwn.call(owner, "__nativeRefs")) {
            return owner.__nativeRefs;
        }
        var list = sideRefs.get(owner);
        if (list || !create) {
            return list || null;
        }
        list = [];
        if (!Object.isExtensible(owner)) {
            sideRefs.set(owner, list);
            return list;
        }
        Object.defineProperty(owner, "__nativeRefs", {
            value: list, writable: true, configurable: true, enumerable: false
        });
        return list;
    }

    jsb.registerNativeRef = function (owner, target) {
        if (target === null || target === undefined) {
            return;
        }
        var list = refsOf(owner, true);
        if (list && list.indexOf(target) < 0) {
            list.push(target);
        }
    };

    jsb.unregisterNativeRef = function (owner, target) {
        var list = refsOf(owner, false);
        if (!list) {
            return;
        }
        var index = list.indexOf(target);
        if (index >= 0) {
            list.splice(index, 1);
        }
    };

    jsb.unregisterAllNativeRefs = function (owner) {
        var list = refsOf(owner, false);
        if (list) {
            list.length = 0;
        }
    };

    jsb._root = jsb._root || {};
})();
