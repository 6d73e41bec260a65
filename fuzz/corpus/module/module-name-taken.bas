Attribute VB_Name = "modCompanion"
Public Sub Main()
End Sub
