var twinLoaded = true;
function twinSum(values) {
    return values.reduce(function (a, b) { return a + b; }, 0);
}
