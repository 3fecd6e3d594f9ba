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

    // Where each target sits in a long list (a node with thousands of
    // scheduled callbacks), so that adding and removing one does not search
    // the list; short lists are searched. A list changed behind its index
    // (scripts may write to it) is found out and searched instead.
    var kIndexedFrom = 32;
    var slotsOfList = new WeakMap();

    function slotOf(list, target) {
        var slots = slotsOfList.get(list);
        if (!slots && list.length >= kIndexedFrom) {
            slots = new Map();
            for (var i = 0; i < list.length; i++) {
                slots.set(list[i], i);
            }
            slotsOfList.set(list, slots);
        }
        if (slots) {
            var at = slots.get(target);
            if (at !== undefined && list[at] === target) {
                return at;
            }
            if (at === undefined && slots.size === list.length) {
                return -1;
            }
            slotsOfList.delete(list);  // out of step: searched, and indexed again next time
        }
        return list.indexOf(target);
    }

    // A target registered again by another holder is counted, not listed
    // twice: the first holder to let go must not drop what the other holds.
    var extraHolds = new WeakMap();  // list -> Map(target -> registrations past the first)

    jsb.registerNativeRef = function (owner, target) {
        if (target === null || target === undefined) {
            return;
        }
        var list = refsOf(owner, true);
        if (!list) {
            return;
        }
        if (slotOf(list, target) >= 0) {
            var extra = extraHolds.get(list);
            if (!extra) {
                extra = new Map();
                extraHolds.set(list, extra);
            }
            extra.set(target, (extra.get(target) || 0) + 1);
            return;
        }
        var slots = slotsOfList.get(list);
        if (slots) {
            slots.set(target, list.length);
        }
        list.push(target);
    };

    // The last target takes the place of the one removed.
    jsb.unregisterNativeRef = function (owner, target) {
        var list = refsOf(owner, false);
        if (!list) {
            return;
        }
        var index = slotOf(list, target);
        if (index < 0) {
            return;
        }
        var extra = extraHolds.get(list);
        var more = extra ? extra.get(target) : undefined;
        if (more) {
            if (more > 1) {
                extra.set(target, more - 1);
            } else {
                extra.delete(target);
            }
            return;
        }
        var slots = slotsOfList.get(list);
        var last = list.pop();
        if (slots) {
            slots.delete(target);
        }
        if (index < list.length) {
            list[index] = last;
            if (slots) {
                slots.set(last, index);
            }
        }
    };

    jsb.unregisterAllNativeRefs = function (owner) {
        var list = refsOf(owner, false);
        if (list) {
            list.length = 0;
            slotsOfList.delete(list);
            extraHolds.delete(list);
        }
    };

    jsb._root = jsb._root || {};
})();
