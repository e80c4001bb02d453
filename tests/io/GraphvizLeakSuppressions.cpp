// What the leak sanitizer passes over in the test programs that run graphviz: graphviz keeps its
// plugins, font configuration and some buffers of its own until exit (and the process's graphviz
// context is never freed on purpose). Graphs and nodes come from libcgraph, whose allocations stay
// checked.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the leak sanitizer calls
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgvc.so\nleak:libfontconfig.so\nleak:libglib-2.0.so\nleak:libgvplugin_\nleak:libpango\nleak:libcairo\n";
}
